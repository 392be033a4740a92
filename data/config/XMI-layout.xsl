<?xml version="1.0" encoding="UTF-8"?>
<!--
  Diagrams of the XMI conversion: one node per diagram whose children are views of the elements drawn on
  it (see XMI-common.xsl for the id scheme), in each of the layout forms the common tools write.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- A view is found by "<diagram id>|<element id>"; viewsByElement finds every view of an element. -->
  <xsl:key name="view"
           match="*[local-name()='widgets']/*[@xmi.id][local-name()!='objectwidget'] | *[local-name()='associations']/*[@xmi.id]"
           use="concat(ancestor::*[local-name()='diagram'][1]/@xmi.id, '|', @xmi.id)"/>
  <xsl:key name="view" match="*[local-name()='DiagramElement'][@subject]"
           use="concat(ancestor::*[local-name()='Diagram'][1]/@xmi.id, '|', @subject)"/>
  <xsl:key name="view" match="mdElement[elementID][not(@elementClass='DiagramView')]"
           use="concat(ancestor::mdElement[parent::mdOwnedDiagrams][1]/@xmi.id, '|', elementID/@xmi.idref)"/>
  <xsl:key name="view"
           match="*[local-name()='GraphNode' or local-name()='GraphEdge']
                   [*[local-name()='GraphElement.semanticModel']/*[local-name()='Uml1SemanticModelBridge']]
                   [ancestor::*[local-name()='Diagram']]"
           use="concat(ancestor::*[local-name()='Diagram'][1]/@xmi.id, '|',
                *[local-name()='GraphElement.semanticModel']/*/*[local-name()='Uml1SemanticModelBridge.element']/*/@xmi.idref)"/>
  <xsl:key name="view" match="*[local-name()='pgml']/*[local-name()='group'][@href]"
           use="concat('pgml-', count(../preceding-sibling::*[local-name()='pgml']) + 1, '|', @href)"/>

  <xsl:key name="viewsByElement"
           match="*[local-name()='widgets']/*[@xmi.id][local-name()!='objectwidget'] | *[local-name()='associations']/*[@xmi.id]"
           use="@xmi.id"/>
  <xsl:key name="viewsByElement" match="*[local-name()='DiagramElement'][@subject]" use="@subject"/>
  <xsl:key name="viewsByElement" match="mdElement[elementID][not(@elementClass='DiagramView')]" use="elementID/@xmi.idref"/>
  <xsl:key name="viewsByElement"
           match="*[local-name()='GraphNode' or local-name()='GraphEdge']
                   [*[local-name()='GraphElement.semanticModel']/*[local-name()='Uml1SemanticModelBridge']]
                   [ancestor::*[local-name()='Diagram']]"
           use="*[local-name()='GraphElement.semanticModel']/*/*[local-name()='Uml1SemanticModelBridge.element']/*/@xmi.idref"/>
  <xsl:key name="viewsByElement" match="*[local-name()='pgml']/*[local-name()='group'][@href]" use="@href"/>

  <xsl:key name="diagramsByOwner" match="*[local-name()='XMI.extension']/*[local-name()='diagrams']/*[local-name()='diagram']"
           use="ancestor::*[@xmi.id][1]/@xmi.id"/>
  <xsl:key name="diagramsByOwner" match="*[local-name()='Diagram'][@owner]" use="@owner"/>
  <xsl:key name="diagramsByOwner" match="*[local-name()='Diagram'][*[local-name()='Diagram.owner']]"
           use="*[local-name()='Diagram.owner']/*/*/*/@xmi.idref"/>
  <xsl:key name="diagramsByOwner" match="mdOwnedDiagrams/mdElement" use="parentID/@xmi.idref"/>
  <xsl:key name="diagramsByOwner" match="*[local-name()='pgml']" use="substring-after(@description, '|')"/>

  <!-- Umbrello widgets by widget id and by element id; their edges and messages by end. -->
  <xsl:key name="umbrelloWidget" match="*[local-name()='widgets']/*[@localid]"
           use="concat(ancestor::*[local-name()='diagram'][1]/@xmi.id, '|', @localid)"/>
  <xsl:key name="umbrelloWidget" match="*[local-name()='widgets']/*[@xmi.id]"
           use="concat(ancestor::*[local-name()='diagram'][1]/@xmi.id, '|', @xmi.id)"/>
  <xsl:key name="umbrelloEdgeByEnd" match="*[local-name()='associations']/*"
           use="concat(ancestor::*[local-name()='diagram'][1]/@xmi.id, '|', @widgetaid)"/>
  <xsl:key name="umbrelloEdgeByEnd" match="*[local-name()='associations']/*"
           use="concat(ancestor::*[local-name()='diagram'][1]/@xmi.id, '|', @widgetbid)"/>
  <xsl:key name="umbrelloMessageBySender" match="*[local-name()='messages']/*"
           use="concat(ancestor::*[local-name()='diagram'][1]/@xmi.id, '|', @widgetaid)"/>
  <xsl:key name="umbrelloMessageByReceiver" match="*[local-name()='messages']/*"
           use="concat(ancestor::*[local-name()='diagram'][1]/@xmi.id, '|', @widgetbid)"/>
  <xsl:key name="umbrelloMessages" match="*[local-name()='messages']/*" use="ancestor::*[local-name()='diagram'][1]/@xmi.id"/>

  <!-- ============================================================ diagrams -->

  <xsl:template name="diagram-id">
    <xsl:param name="diagram" select="."/>
    <xsl:for-each select="$diagram[1]">
      <xsl:choose>
        <xsl:when test="local-name() = 'pgml'">
          <xsl:value-of select="concat('pgml-', count(preceding-sibling::*[local-name()='pgml']) + 1)"/>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="@xmi.id"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- Id of the package or model a diagram belongs to, as diagramsByOwner files it. -->
  <xsl:template name="diagram-owner">
    <xsl:choose>
      <xsl:when test="local-name() = 'diagram' and ancestor::*[local-name()='XMI.extension']">
        <xsl:value-of select="ancestor::*[@xmi.id][1]/@xmi.id"/>
      </xsl:when>
      <xsl:when test="local-name() = 'Diagram' and @owner"><xsl:value-of select="@owner"/></xsl:when>
      <xsl:when test="local-name() = 'Diagram'">
        <xsl:value-of select="*[local-name()='Diagram.owner']/*/*/*/@xmi.idref"/>
      </xsl:when>
      <xsl:when test="local-name() = 'mdElement'"><xsl:value-of select="parentID/@xmi.idref"/></xsl:when>
      <xsl:when test="local-name() = 'pgml'"><xsl:value-of select="substring-after(@description, '|')"/></xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- Diagrams whose owner is not a package or model of the tree; the root lists them. -->
  <xsl:template name="orphan-diagrams">
    <xsl:for-each select="/descendant::*[local-name()='diagrams']/*[local-name()='diagram']
                          | /descendant::*[local-name()='XMI.content']/*[local-name()='Diagram']
                          | /descendant::mdOwnedDiagrams/mdElement
                          | /*/*[local-name()='pgml']">
      <xsl:variable name="owner"><xsl:call-template name="diagram-owner"/></xsl:variable>
      <xsl:if test="not(key('id', $owner)[local-name()='Model' or local-name()='Package' or local-name()='Subsystem'])">
        <xsl:apply-templates select="." mode="diagram"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="*" mode="diagram">
    <xsl:variable name="id"><xsl:call-template name="diagram-id"/></xsl:variable>
    <xsl:variable name="kind">
      <xsl:call-template name="diagram-kind"/>
    </xsl:variable>
    <node id="{$id}" type="{$kind}">
      <xsl:call-template name="name-attribute"/>
      <xsl:call-template name="notes"/>
      <xsl:choose>
        <xsl:when test="local-name() = 'diagram'">
          <xsl:call-template name="umbrello-diagram">
            <xsl:with-param name="diagram" select="$id"/>
            <xsl:with-param name="kind" select="$kind"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="views">
            <xsl:with-param name="diagram" select="$id"/>
            <xsl:with-param name="views" select="*[local-name()='Diagram.element']/*[local-name()='DiagramElement']
                                                 | .//*[local-name()='GraphNode' or local-name()='GraphEdge']
                                                 | mdElement[@elementClass='DiagramView']//mdElement[elementID]
                                                 | self::*[local-name()='pgml']/*[local-name()='group'][@href]"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </node>
  </xsl:template>

  <xsl:template name="diagram-kind">
    <xsl:variable name="raw">
      <xsl:choose>
        <xsl:when test="local-name() = 'diagram'">
          <xsl:variable name="code" select="number(@type) mod 400"/>
          <xsl:choose>
            <xsl:when test="number(@type) &gt;= 400">
              <xsl:value-of select="substring-before(substring-after('|1=Use Case|2=Class|3=Sequence|4=Collaboration|5=State|6=Activity|7=Component|8=Deployment|',
                                    concat('|', $code, '=')), '|')"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:value-of select="substring-before(substring-after('|1=Class|2=Use Case|3=Sequence|4=Collaboration|5=State|6=Activity|7=Component|8=Deployment|9=Entity Relationship|',
                                    concat('|', $code, '=')), '|')"/>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:when>
        <xsl:when test="@diagramType"><xsl:value-of select="@diagramType"/></xsl:when>
        <xsl:when test="local-name() = 'mdElement'"><xsl:value-of select="type"/></xsl:when>
        <xsl:when test="local-name() = 'Diagram'">
          <xsl:value-of select="*[local-name()='GraphElement.semanticModel']/*/@typeInfo"/>
        </xsl:when>
        <xsl:when test="local-name() = 'pgml'">
          <xsl:call-template name="last-segment">
            <xsl:with-param name="text" select="substring-before(concat(@description, '|'), '|')"/>
            <xsl:with-param name="separator" select="'.'"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:variable>
    <xsl:call-template name="diagram-kind-name">
      <xsl:with-param name="kind" select="$raw"/>
    </xsl:call-template>
  </xsl:template>

  <!--
    Views of the model elements a diagram shows (EA, diagram interchange, DiagramData, pgml): elements
    first, in drawing order, then the relationships drawn between them.
  -->
  <xsl:template name="views">
    <xsl:param name="diagram"/>
    <xsl:param name="views"/>
    <xsl:for-each select="$views">
      <xsl:variable name="elementId" select="string((@subject | @href[local-name(..)='group']
                                             | elementID/@xmi.idref
                                             | *[local-name()='GraphElement.semanticModel']/*/*[local-name()='Uml1SemanticModelBridge.element']/*/@xmi.idref)[1])"/>
      <xsl:variable name="element" select="key('id', $elementId)[1]"/>
      <xsl:if test="$element and count(. | key('view', concat($diagram, '|', $elementId))[1]) = 1">
        <xsl:variable name="kind">
          <xsl:call-template name="view-kind"><xsl:with-param name="element" select="$element"/></xsl:call-template>
        </xsl:variable>
        <xsl:if test="$kind = 'node'">
          <xsl:call-template name="element-view">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="element" select="$element"/>
            <xsl:with-param name="widget" select="."/>
          </xsl:call-template>
        </xsl:if>
      </xsl:if>
    </xsl:for-each>
    <xsl:for-each select="$views">
      <xsl:variable name="elementId" select="string((@subject | @href[local-name(..)='group']
                                             | elementID/@xmi.idref
                                             | *[local-name()='GraphElement.semanticModel']/*/*[local-name()='Uml1SemanticModelBridge.element']/*/@xmi.idref)[1])"/>
      <xsl:variable name="element" select="key('id', $elementId)[1]"/>
      <xsl:if test="$element and count(. | key('view', concat($diagram, '|', $elementId))[1]) = 1">
        <xsl:call-template name="relationship-view">
          <xsl:with-param name="diagram" select="$diagram"/>
          <xsl:with-param name="element" select="$element"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- "node" for an element drawn as a box, "relationship" for one drawn as a line, "" otherwise. -->
  <xsl:template name="view-kind">
    <xsl:param name="element"/>
    <xsl:for-each select="$element">
      <xsl:variable name="ln" select="local-name()"/>
      <xsl:variable name="type" select="substring-before(substring-after($nodeTypes, concat('|', $ln, '=')), '|')"/>
      <xsl:choose>
        <xsl:when test="$type = 'Association' or $type = 'Link' or $type = 'Generalization' or $type = 'Dependency'
                        or $type = 'Abstraction' or $type = 'Usage' or $type = 'Permission' or $type = 'Binding'
                        or $type = 'Include' or $type = 'Extend'">relationship</xsl:when>
        <xsl:when test="$ln = 'Class' and @name = 'EARootClass' and @isRoot = 'true'"/>
        <xsl:when test="$type != '' or $ln = 'EAStub'">node</xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="relationship-view">
    <xsl:param name="diagram"/>
    <xsl:param name="element"/>
    <xsl:for-each select="$element">
      <xsl:variable name="type" select="substring-before(substring-after($nodeTypes, concat('|', local-name(), '=')), '|')"/>
      <xsl:choose>
        <xsl:when test="$type = 'Association' or $type = 'Link'">
          <xsl:call-template name="association-node"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template>
        </xsl:when>
        <xsl:when test="$type = 'Generalization'">
          <xsl:call-template name="generalization-node"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template>
        </xsl:when>
        <xsl:when test="$type = 'Dependency' or $type = 'Abstraction' or $type = 'Usage' or $type = 'Permission'
                        or $type = 'Binding' or $type = 'Include' or $type = 'Extend'">
          <xsl:call-template name="dependency-node"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- The view of model element $element drawn by $widget on $diagram. -->
  <xsl:template name="element-view">
    <xsl:param name="diagram"/>
    <xsl:param name="element"/>
    <xsl:param name="widget"/>
    <xsl:variable name="x"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$widget"/><xsl:with-param name="axis" select="'x'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="y"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$widget"/><xsl:with-param name="axis" select="'y'"/></xsl:call-template></xsl:variable>
    <xsl:for-each select="$element">
      <xsl:variable name="type"><xsl:call-template name="element-type"/></xsl:variable>
      <node id="{concat($diagram, '/', @xmi.id)}" type="{$type}">
        <xsl:choose>
          <xsl:when test="local-name() = 'Comment'">
            <xsl:variable name="body"><xsl:call-template name="comment-body"/></xsl:variable>
            <xsl:call-template name="short-name"><xsl:with-param name="text" select="$body"/></xsl:call-template>
            <xsl:if test="normalize-space($body) != ''">
              <xsl:call-template name="note"><xsl:with-param name="text" select="$body"/></xsl:call-template>
            </xsl:if>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="name-attribute"/>
            <xsl:call-template name="features"/>
            <xsl:call-template name="notes"/>
          </xsl:otherwise>
        </xsl:choose>
        <xsl:call-template name="location">
          <xsl:with-param name="x" select="$x"/>
          <xsl:with-param name="y" select="$y"/>
        </xsl:call-template>
        <xsl:call-template name="element-connections">
          <xsl:with-param name="diagram" select="$diagram"/>
        </xsl:call-template>
        <xsl:if test="local-name($widget) != 'DiagramElement' and local-name($widget) != 'mdElement'
                      and local-name($widget) != 'group' and not(starts-with(local-name($widget), 'Graph'))">
          <xsl:call-template name="umbrello-edges">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="widget" select="$widget"/>
          </xsl:call-template>
        </xsl:if>
      </node>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="location">
    <xsl:param name="x"/>
    <xsl:param name="y"/>
    <xsl:if test="string(number($x)) != 'NaN' and string(number($y)) != 'NaN'">
      <location x="{round(number($x))}" y="{round(number($y))}"/>
    </xsl:if>
  </xsl:template>

  <!-- A relationship view lies midway between the views of the first two elements it joins. -->
  <xsl:template name="midpoint">
    <xsl:param name="diagram"/>
    <xsl:param name="first"/>
    <xsl:param name="second"/>
    <xsl:variable name="a" select="key('view', concat($diagram, '|', $first))[1]"/>
    <xsl:variable name="b" select="key('view', concat($diagram, '|', $second))[1]"/>
    <xsl:variable name="ax"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$a"/><xsl:with-param name="axis" select="'x'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="ay"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$a"/><xsl:with-param name="axis" select="'y'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="bx"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$b"/><xsl:with-param name="axis" select="'x'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="by"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$b"/><xsl:with-param name="axis" select="'y'"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="string(number($ax)) != 'NaN' and string(number($bx)) != 'NaN'">
        <xsl:call-template name="location">
          <xsl:with-param name="x" select="(number($ax) + number($bx)) div 2"/>
          <xsl:with-param name="y" select="(number($ay) + number($by)) div 2"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="location">
          <xsl:with-param name="x" select="concat($ax, $bx)"/>
          <xsl:with-param name="y" select="concat($ay, $by)"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Centre of a drawn box along $axis ('x' or 'y'), in the form its tool writes; empty when unknown. -->
  <xsl:template name="view-centre">
    <xsl:param name="view"/>
    <xsl:param name="axis"/>
    <xsl:for-each select="$view[1]">
      <xsl:choose>
        <xsl:when test="@geometry and contains(@geometry, 'Left=')">
          <xsl:variable name="lowKey"><xsl:choose><xsl:when test="$axis = 'x'">Left</xsl:when><xsl:otherwise>Top</xsl:otherwise></xsl:choose></xsl:variable>
          <xsl:variable name="highKey"><xsl:choose><xsl:when test="$axis = 'x'">Right</xsl:when><xsl:otherwise>Bottom</xsl:otherwise></xsl:choose></xsl:variable>
          <xsl:variable name="low"><xsl:call-template name="geometry-value"><xsl:with-param name="geometry" select="@geometry"/><xsl:with-param name="key" select="$lowKey"/></xsl:call-template></xsl:variable>
          <xsl:variable name="high"><xsl:call-template name="geometry-value"><xsl:with-param name="geometry" select="@geometry"/><xsl:with-param name="key" select="$highKey"/></xsl:call-template></xsl:variable>
          <xsl:value-of select="(number($low) + number($high)) div 2"/>
        </xsl:when>
        <xsl:when test="@geometry or geometry or (local-name() = 'group' and contains(@description, '['))">
          <xsl:variable name="text">
            <xsl:choose>
              <xsl:when test="local-name() = 'group'"><xsl:value-of select="substring-before(substring-after(@description, '['), ']')"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="(@geometry | geometry)[1]"/></xsl:otherwise>
            </xsl:choose>
          </xsl:variable>
          <!-- "x, y, w, h"; an edge's "x1, y1; x2, y2; ..." has no box -->
          <xsl:if test="not(contains($text, ';'))">
            <xsl:variable name="position"><xsl:call-template name="list-item"><xsl:with-param name="list" select="$text"/><xsl:with-param name="n" select="1 + ($axis = 'y')"/></xsl:call-template></xsl:variable>
            <xsl:variable name="size"><xsl:call-template name="list-item"><xsl:with-param name="list" select="$text"/><xsl:with-param name="n" select="3 + ($axis = 'y')"/></xsl:call-template></xsl:variable>
            <xsl:value-of select="number($position) + number(concat('0', $size)) div 2"/>
          </xsl:if>
        </xsl:when>
        <xsl:when test="local-name() = 'GraphNode'">
          <xsl:variable name="n" select="1 + ($axis = 'y')"/>
          <xsl:value-of select="sum(ancestor-or-self::*[local-name()='GraphNode']/*[local-name()='GraphElement.position']/*[position() = $n])
                                + number(concat('0', *[local-name()='GraphNode.size']/*[position() = $n])) div 2"/>
        </xsl:when>
        <xsl:when test="$axis = 'x' and @x">
          <xsl:value-of select="number(@x) + number(concat('0', @width)) div 2"/>
        </xsl:when>
        <xsl:when test="$axis = 'y' and @y">
          <xsl:value-of select="number(@y) + number(concat('0', @height)) div 2"/>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

</xsl:stylesheet>
