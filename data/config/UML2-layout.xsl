<?xml version="1.0" encoding="UTF-8"?>
<!--
  Diagrams of UML 2 files as UML:Diagram elements with one UML:DiagramElement per element drawn
  ("Left=..;Top=..;Right=..;Bottom=..;" boxes, or the tool's own "x,y,w,h"), for XMI-1.2.xsl to place
  the views. Part of UML2-to-XMI12.xsl.
  Forms read: Enterprise Architect's xmi:Extension/diagrams; Visual Paradigm's uml:Diagram; OMG
  diagram interchange (umldi: diagrams, dc:Bounds); GMF
  notation diagrams, whose boxes lie relative to the box that contains them and are measured in
  pixels or, by default, in hundredths of a millimetre (Papyrus .notation, IBM RSA, and UML Designer
  .aird files, whose boxes point at Sirius elements that name the model element).
  Their feature elements (children, edges, layoutConstraint, target, ...) are never qualified, as
  in the model, and are matched by name; the tools' own element types by local name.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:UML="org.omg.xmi.namespace.UML"
                xmlns:xmi="http://www.omg.org/XMI" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
                exclude-result-prefixes="xmi xsi">

  <!--
    Sirius diagram elements of an .aird file, by their uid: what a diagram, container or node holds.
    Named, so that building the key looks at those elements only, not at every element of the model.
  -->
  <xsl:key name="sirius" match="ownedDiagramElements[@uid][target] | ownedElements[@uid][target] | ownedBorderedNodes[@uid][target]" use="@uid"/>

  <xsl:template name="diagrams">
    <xsl:for-each select="/*/xmi:Extension/*[local-name()='diagrams']/*[local-name()='diagram']">
      <xsl:call-template name="ea-diagram"/>
    </xsl:for-each>
    <xsl:for-each select="/*/*[@diagramType][local-name()='Diagram'] | /*/*/*[@diagramType][local-name()='Diagram']">
      <xsl:call-template name="vp-diagram"/>
    </xsl:for-each>
    <!-- OMG diagram interchange (UML DI): diagrams beside the model or in its packages -->
    <xsl:for-each select="/*/*[starts-with(local-name(), 'UML')][substring(local-name(), string-length(local-name()) - 6) = 'Diagram']
                          | (/*/*/packagedElement | /*/*/ownedMember)
                              [contains((@xmi:type | @xsi:type), 'Diagram')]
                              [starts-with(substring-after((@xmi:type | @xsi:type), ':'), 'UML')]">
      <xsl:call-template name="di-diagram"/>
    </xsl:for-each>
    <!--
      Diagrams are looked for only where the tools keep them, not by searching every element: in a
      layout file placed under the root (a notation:Diagram, or an xmi:XMI holding notation diagrams
      or Sirius diagrams), and in the uml2.diagrams annotations of a model's packages.
    -->
    <xsl:variable name="layout" select="/*/xmi:XMI | /*/*[local-name()='Diagram']"/>
    <xsl:for-each select="$layout[local-name()='Diagram'][contains(namespace-uri(), '/gmf/')] | $layout/*[local-name()='Diagram']
                          | $layout/*[@uid]/ownedAnnotationEntries/data
                            [(@xmi:type | @xsi:type) = 'notation:Diagram']
                          | /descendant::eAnnotations[@source='uml2.diagrams']/contents">
      <xsl:call-template name="gmf-diagram"/>
    </xsl:for-each>
  </xsl:template>

  <!-- ============================================================ Enterprise Architect -->

  <xsl:template name="ea-diagram">
    <xsl:variable name="type" select="string(*[local-name()='properties']/@type)"/>
    <UML:Diagram xmi.id="{@xmi:id}" name="{*[local-name()='properties']/@name}"
                 owner="{(*[local-name()='model']/@package | *[local-name()='model']/@owner)[1]}">
      <xsl:attribute name="diagramType">
        <xsl:choose>
          <xsl:when test="$type = 'Logical'">Class</xsl:when>
          <xsl:when test="$type = 'Statechart'">State</xsl:when>
          <xsl:otherwise><xsl:value-of select="$type"/></xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <UML:Diagram.element>
        <xsl:for-each select="*[local-name()='elements']/*[@subject][id(@subject)]">
          <UML:DiagramElement subject="{@subject}" geometry="{@geometry}"/>
        </xsl:for-each>
      </UML:Diagram.element>
    </UML:Diagram>
  </xsl:template>

  <!-- ============================================================ Visual Paradigm -->

  <xsl:template name="vp-diagram">
    <UML:Diagram xmi.id="{@xmi:id}" name="{@name}" diagramType="{@diagramType}">
      <UML:Diagram.element>
        <xsl:for-each select="*[local-name()='Diagram.element']/*[@subject][id(@subject)]">
          <UML:DiagramElement subject="{@subject}" geometry="{@geometry}"/>
        </xsl:for-each>
      </UML:Diagram.element>
    </UML:Diagram>
  </xsl:template>

  <!-- ============================================================ UML diagram interchange -->

  <!-- Shapes are placed by their bounds, in the diagram's own coordinates; edges have none. -->
  <xsl:template name="di-diagram">
    <xsl:variable name="kind">
      <xsl:choose>
        <xsl:when test="(@xmi:type | @xsi:type)"><xsl:value-of select="substring-after((@xmi:type | @xsi:type), ':')"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="local-name()"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="owner" select="substring-before(concat(normalize-space(@modelElement), ' '), ' ')"/>
    <UML:Diagram xmi.id="{@xmi:id}" name="{@name}" diagramType="{substring-after($kind, 'UML')}">
      <xsl:if test="id($owner)"><xsl:attribute name="owner"><xsl:value-of select="$owner"/></xsl:attribute></xsl:if>
      <UML:Diagram.element>
        <xsl:for-each select="descendant::*[@modelElement]">
          <xsl:variable name="subject">
            <xsl:call-template name="first-known-id"><xsl:with-param name="ids" select="@modelElement"/></xsl:call-template>
          </xsl:variable>
          <xsl:if test="$subject != ''">
            <UML:DiagramElement subject="{$subject}">
              <xsl:for-each select="bounds">
                <xsl:attribute name="geometry">
                  <xsl:value-of select="concat('Left=', round(sum(@x)), ';Top=', round(sum(@y)), ';Right=', round(sum(@x) + sum(@width)),
                                               ';Bottom=', round(sum(@y) + sum(@height)), ';')"/>
                </xsl:attribute>
              </xsl:for-each>
            </UML:DiagramElement>
          </xsl:if>
        </xsl:for-each>
      </UML:Diagram.element>
    </UML:Diagram>
  </xsl:template>

  <!-- ============================================================ GMF notation -->

  <!-- The model element a notation view shows: by id in this file, through a Sirius element, or by href. -->
  <xsl:template name="gmf-element">
    <xsl:variable name="ref" select="string(@element)"/>
    <xsl:variable name="sirius" select="key('sirius', $ref)"/>
    <xsl:choose>
      <xsl:when test="$sirius">
        <xsl:value-of select="substring-after($sirius[1]/target/@href, '#')"/>
      </xsl:when>
      <xsl:when test="$ref != ''"><xsl:value-of select="$ref"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="substring-after(element/@href, '#')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="gmf-diagram">
    <xsl:variable name="sirius" select="parent::ownedAnnotationEntries/parent::*[@uid]"/>
    <xsl:variable name="owner">
      <xsl:choose>
        <xsl:when test="$sirius"><xsl:value-of select="substring-after($sirius/target/@href, '#')"/></xsl:when>
        <xsl:otherwise><xsl:call-template name="gmf-element"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="kind">
      <xsl:choose>
        <xsl:when test="$sirius">
          <xsl:value-of select="substring-before(substring-after($sirius/description/@href, &quot;@ownedRepresentations[name='&quot;), &quot;'&quot;)"/>
        </xsl:when>
        <xsl:when test="starts-with(@type, 'PapyrusUML')"><xsl:value-of select="substring-after(@type, 'PapyrusUML')"/></xsl:when>
        <xsl:when test="starts-with(@type, 'Papyrus')"><xsl:value-of select="substring-after(@type, 'Papyrus')"/></xsl:when>
        <xsl:when test="@type = 'Usecase'">UseCase</xsl:when>
        <xsl:otherwise><xsl:value-of select="@type"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <!-- pixels, or hundredths of a millimetre (GMF's default) shown at 96 pixels to the inch -->
    <xsl:variable name="scale" select="1 - not(@measurementUnit = 'Pixel') * (1 - 96 div 2540)"/>
    <UML:Diagram xmi.id="{@xmi:id}" name="{(@name | $sirius/@name)[1]}" diagramType="{$kind}">
      <xsl:if test="id($owner)"><xsl:attribute name="owner"><xsl:value-of select="$owner"/></xsl:attribute></xsl:if>
      <UML:Diagram.element>
        <xsl:for-each select="(.//children | .//edges)[@element or element/@href]">
          <xsl:variable name="subject"><xsl:call-template name="gmf-element"/></xsl:variable>
          <xsl:if test="$subject != '' and id($subject)">
            <UML:DiagramElement subject="{$subject}">
              <xsl:if test="self::children">
                <xsl:variable name="chain" select="ancestor-or-self::children"/>
                <xsl:variable name="box" select="layoutConstraint"/>
                <xsl:variable name="left" select="sum($chain/layoutConstraint/@x) * $scale"/>
                <xsl:variable name="top" select="sum($chain/layoutConstraint/@y) * $scale"/>
                <xsl:variable name="width" select="number(concat('0', translate($box/@width, '-', ''))) * ($box/@width &gt; 0) * $scale"/>
                <xsl:variable name="height" select="number(concat('0', translate($box/@height, '-', ''))) * ($box/@height &gt; 0) * $scale"/>
                <xsl:attribute name="geometry">
                  <xsl:value-of select="concat('Left=', round($left), ';Top=', round($top), ';Right=', round($left + $width),
                                               ';Bottom=', round($top + $height), ';')"/>
                </xsl:attribute>
              </xsl:if>
            </UML:DiagramElement>
          </xsl:if>
        </xsl:for-each>
      </UML:Diagram.element>
    </UML:Diagram>
  </xsl:template>

</xsl:stylesheet>
