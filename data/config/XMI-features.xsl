<?xml version="1.0" encoding="UTF-8"?>
<!-- Attributes, operations, literals, stereotypes, constraints and notes of an XMI model element. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">


  <!-- Context: a model element. Writes its "attribute" elements. -->
  <xsl:template name="features">
    <xsl:call-template name="stereotypes"/>
    <xsl:if test="@isAbstract = 'true' or @abstract = '1' or *[local-name()='GeneralizableElement.isAbstract']/@xmi.value = 'true'">
      <attribute name="Abstract" type="Diagram text"/>
    </xsl:if>
    <!-- the attributes of a class stereotyped as an enumeration are its literals -->
    <xsl:variable name="literals">
      <xsl:if test="local-name() = 'Class' and (@stereotype or *[local-name()='ModelElement.stereotype'])">
        <xsl:variable name="stereotypes"><xsl:call-template name="stereotype-names"/></xsl:variable>
        <xsl:variable name="lower" select="translate($stereotypes, $upperCase, $lowerCase)"/>
        <xsl:if test="contains($lower, '|enumeration|') or contains($lower, '|enum|')">yes</xsl:if>
      </xsl:if>
    </xsl:variable>
    <xsl:for-each select="*[local-name()='Classifier.feature']/* | *[local-name()='Attribute' or local-name()='Operation']">
      <xsl:choose>
        <xsl:when test="local-name() = 'Attribute' and $literals = 'yes'">
          <xsl:variable name="initial" select="normalize-space((@initialValue | *[local-name()='Attribute.initialValue']/*/@body)[1])"/>
          <attribute name="{concat('Literal ', @name, substring(concat(' = ', $initial), 1, 1000 * ($initial != '' and $initial != @name)))}" type="Diagram text"/>
        </xsl:when>
        <xsl:when test="local-name() = 'Attribute'"><xsl:call-template name="attribute"/></xsl:when>
        <xsl:when test="local-name() = 'Operation' or local-name() = 'Reception'"><xsl:call-template name="operation"/></xsl:when>
      </xsl:choose>
    </xsl:for-each>
    <xsl:for-each select="*[local-name()='Enumeration.literal']/* | *[local-name()='EnumerationLiteral']">
      <attribute name="{concat('Literal ', @name)}" type="Diagram text"/>
    </xsl:for-each>
    <xsl:for-each select="*[local-name()='UseCase.extensionPoint']/*[@xmi.id]">
      <attribute name="{normalize-space(concat('Extension point ', @name, ' ', @location))}" type="Diagram text"/>
    </xsl:for-each>
    <!-- EA keeps a constraint's text in its tagged value "description", with markup, and its kind in "type" -->
    <xsl:for-each select="*[local-name()='ModelElement.constraint']/*[@xmi.id or @name]">
      <xsl:variable name="tags" select="*[local-name()='ModelElement.taggedValue']/*"/>
      <xsl:variable name="written" select="normalize-space((@body | */*/@body | */*[local-name()='BooleanExpression']/@body)[1])"/>
      <xsl:variable name="body">
        <xsl:value-of select="$written"/>
        <xsl:if test="$written = ''">
          <xsl:call-template name="without-markup"><xsl:with-param name="text" select="normalize-space($tags[@tag = 'description']/@value)"/></xsl:call-template>
        </xsl:if>
      </xsl:variable>
      <xsl:variable name="kind" select="normalize-space($tags[@tag = 'type']/@value)"/>
      <attribute name="{normalize-space(concat('Constraint ', @name, substring(concat(' (', $kind, ')'), 1, 1000 * ($kind != '')),
                                               substring(': ', 1, 2 * ($body != '')), $body))}"
                 type="Diagram text"/>
    </xsl:for-each>
    <xsl:call-template name="state-actions"/>
  </xsl:template>

  <xsl:template name="visibility">
    <xsl:choose>
      <xsl:when test="@visibility"><xsl:value-of select="@visibility"/></xsl:when>
      <xsl:when test="@scope = '201'">private</xsl:when>
      <xsl:when test="@scope = '202'">protected</xsl:when>
      <xsl:when test="*[local-name()='ModelElement.visibility']/@xmi.value">
        <xsl:value-of select="*[local-name()='ModelElement.visibility']/@xmi.value"/>
      </xsl:when>
      <xsl:otherwise>public</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="attribute">
    <xsl:variable name="type">
      <xsl:call-template name="type-name">
        <xsl:with-param name="ref" select="@type | *[local-name()='StructuralFeature.type' or local-name()='TypedElement.type']/*"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="multiplicity">
      <xsl:call-template name="multiplicity">
        <xsl:with-param name="owner" select="."/>
        <xsl:with-param name="property" select="'StructuralFeature.multiplicity'"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="initial" select="normalize-space((@initialValue | @value
                                         | *[local-name()='Attribute.initialValue']/*/@body
                                         | *[local-name()='Attribute.initialValue']/*/*[local-name()='Expression.body'])[1])"/>
    <!-- some exporters write the whole feature as its name: "title : String" (but "xlink:href" is a name) -->
    <xsl:variable name="written" select="$type = '' and (contains(@name, ' :') or contains(@name, ': '))"/>
    <attribute name="{normalize-space(concat(substring-before(@name, ':'), substring(@name, 1, string-length(@name) * not($written))))}" type="Attribute">
      <xsl:attribute name="visibility"><xsl:call-template name="visibility"/></xsl:attribute>
      <xsl:attribute name="value">
        <xsl:value-of select="concat($type, normalize-space(substring-after(@name, ':')))"/>
        <xsl:if test="$multiplicity != ''"><xsl:value-of select="concat(' [', $multiplicity, ']')"/></xsl:if>
        <xsl:if test="$initial != ''"><xsl:value-of select="concat(' = ', $initial)"/></xsl:if>
      </xsl:attribute>
    </attribute>
  </xsl:template>

  <xsl:template name="operation">
    <xsl:variable name="parameters" select="*[local-name()='BehavioralFeature.parameter']/* | *[local-name()='Parameter']"/>
    <!-- some exporters write the whole signature as the name: "total(rate : float) : float" -->
    <xsl:variable name="written" select="not($parameters) and contains(@name, '(')"/>
    <attribute name="{normalize-space(concat(substring-before(@name, '('), substring(@name, 1, string-length(@name) * not($written))))}" type="Operation">
      <xsl:attribute name="visibility"><xsl:call-template name="visibility"/></xsl:attribute>
      <xsl:attribute name="value">
        <xsl:value-of select="normalize-space(concat(substring('abstract ', 1, 9 * (@isAbstract = 'true' or @abstract = '1')),
                                                     substring('static', 1, 6 * (@ownerScope = 'classifier' or @static = '1'))))"/>
      </xsl:attribute>
      <!--
        An operation's description lists the parameters of kind "in" only, so an "out" or "inout"
        parameter is written as one of kind "in" whose type begins with its direction.
      -->
      <xsl:for-each select="$parameters">
        <xsl:variable name="kind" select="string((@kind | *[local-name()='Parameter.kind']/@xmi.value)[1])"/>
        <parameter name="{@name}">
          <xsl:attribute name="kind">
            <xsl:choose>
              <xsl:when test="$kind = 'return'">return</xsl:when>
              <xsl:otherwise>in</xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <xsl:attribute name="type">
            <xsl:if test="$kind = 'out' or $kind = 'inout'"><xsl:value-of select="concat($kind, ' ')"/></xsl:if>
            <xsl:call-template name="type-name">
              <xsl:with-param name="ref" select="@type | *[local-name()='Parameter.type' or local-name()='TypedElement.type']/*"/>
            </xsl:call-template>
          </xsl:attribute>
        </parameter>
      </xsl:for-each>
      <xsl:if test="$written">
        <xsl:call-template name="written-parameters">
          <xsl:with-param name="list" select="substring-before(substring-after(@name, '('), ')')"/>
        </xsl:call-template>
        <xsl:variable name="return" select="normalize-space(substring-after(substring-after(@name, ')'), ':'))"/>
        <xsl:if test="$return != ''"><parameter name="" kind="return" type="{$return}"/></xsl:if>
      </xsl:if>
      <!-- exporters that keep the return type on the operation itself -->
      <xsl:if test="not($parameters[@kind = 'return']) and normalize-space(@type) != ''">
        <parameter name="" kind="return">
          <xsl:attribute name="type">
            <xsl:call-template name="type-name">
              <xsl:with-param name="ref" select="@type"/>
            </xsl:call-template>
          </xsl:attribute>
        </parameter>
      </xsl:if>
    </attribute>
  </xsl:template>

  <!-- Parameters written out as text, "a : int, b : String" (or "int a"); one step per parameter. -->
  <xsl:template name="written-parameters">
    <xsl:param name="list"/>
    <xsl:variable name="first" select="normalize-space(substring-before(concat($list, ','), ','))"/>
    <xsl:if test="$first != ''">
      <xsl:choose>
        <xsl:when test="contains($first, ':')">
          <parameter name="{normalize-space(substring-before($first, ':'))}" kind="in" type="{normalize-space(substring-after($first, ':'))}"/>
        </xsl:when>
        <xsl:otherwise><parameter name="{$first}" kind="in" type=""/></xsl:otherwise>
      </xsl:choose>
    </xsl:if>
    <xsl:if test="contains($list, ',')">
      <xsl:call-template name="written-parameters">
        <xsl:with-param name="list" select="substring-after($list, ',')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!--
    Name of a type reference: an attribute holding an id or a type written out, or a reference element
    (xmi.idref inside the file; href outside it, shown by its path or the last segment of the path the
    exporter recorded).
  -->
  <xsl:template name="type-name">
    <xsl:param name="ref"/>
    <xsl:variable name="r" select="$ref[1]"/>
    <xsl:choose>
      <xsl:when test="not($r)"/>
      <xsl:when test="$r/self::*">
        <xsl:variable name="target" select="key('id', $r/@xmi.idref)"/>
        <xsl:variable name="path" select="$r/*[local-name()='XMI.extension']/*[local-name()='referentPath']/@xmi.value"/>
        <xsl:choose>
          <xsl:when test="$target">
            <xsl:call-template name="element-name">
              <xsl:with-param name="element" select="$target[1]"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:when test="$path">
            <xsl:call-template name="last-segment">
              <xsl:with-param name="text" select="$path"/>
              <xsl:with-param name="separator" select="'::'"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:when test="$r/@href">
            <xsl:variable name="file">
              <xsl:call-template name="last-segment">
                <xsl:with-param name="text" select="substring-before(concat($r/@href, '#'), '#')"/>
                <xsl:with-param name="separator" select="'/'"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:value-of select="concat(local-name($r), ' from ', $file)"/>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="$r/@xmi.idref"/></xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="target" select="key('id', $r)"/>
        <xsl:choose>
          <xsl:when test="$target">
            <xsl:call-template name="element-name">
              <xsl:with-param name="element" select="$target[1]"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="$r"/></xsl:otherwise>
        </xsl:choose>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="element-name">
    <xsl:param name="element"/>
    <xsl:value-of select="($element/@name | $element/*[local-name()='ModelElement.name'])[1]"/>
  </xsl:template>

  <!--
    Multiplicity of $owner: an attribute "multiplicity" written out, or the ranges inside the property
    element $property ("lower..upper", -1 standing for *); several ranges are joined by commas.
  -->
  <xsl:template name="multiplicity">
    <xsl:param name="owner"/>
    <xsl:param name="property"/>
    <xsl:choose>
      <xsl:when test="$owner/@multiplicity"><xsl:value-of select="$owner/@multiplicity"/></xsl:when>
      <xsl:otherwise>
        <xsl:for-each select="$owner/*[local-name()=$property]/*/*[local-name()='Multiplicity.range']/*">
          <xsl:variable name="lower" select="string(@lower)"/>
          <xsl:variable name="upper" select="string(@upper)"/>
          <xsl:if test="position() &gt; 1">,</xsl:if>
          <xsl:choose>
            <xsl:when test="($lower = '-1' or $lower = '') and ($upper = '-1' or $upper = '')"/>
            <xsl:when test="$lower = $upper"><xsl:value-of select="$lower"/></xsl:when>
            <xsl:when test="$upper = '-1' and $lower = '0'">*</xsl:when>
            <xsl:when test="$upper = '-1'"><xsl:value-of select="concat($lower, '..*')"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="concat($lower, '..', $upper)"/></xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Stereotypes: by id in an attribute, by reference element, by name (EA) or by an outside reference. -->
  <xsl:template name="stereotypes">
    <xsl:for-each select="@stereotype[normalize-space(.) != '']">
      <xsl:variable name="target" select="key('id', .)"/>
      <attribute type="Stereotype">
        <xsl:attribute name="name">
          <xsl:choose>
            <xsl:when test="$target/@name"><xsl:value-of select="$target/@name"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
      </attribute>
    </xsl:for-each>
    <xsl:for-each select="*[local-name()='ModelElement.stereotype']/*">
      <xsl:variable name="name">
        <xsl:choose>
          <xsl:when test="@name"><xsl:value-of select="@name"/></xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="type-name">
              <xsl:with-param name="ref" select="."/>
            </xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:if test="$name != ''">
        <attribute name="{$name}" type="Stereotype"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- $text without the markup tags some exporters leave in texts ("<b>Parameter</b>"); one step per tag. -->
  <xsl:template name="without-markup">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '&lt;') and contains(substring-after($text, '&lt;'), '&gt;')">
        <xsl:value-of select="substring-before($text, '&lt;')"/>
        <xsl:call-template name="without-markup">
          <xsl:with-param name="text" select="substring-after(substring-after($text, '&lt;'), '&gt;')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Entry, exit and do actions of a state, and its deferred events. -->
  <xsl:template name="state-actions">
    <xsl:for-each select="*[local-name()='State.entry' or local-name()='State.exit' or local-name()='State.doActivity']/*">
      <xsl:variable name="body" select="normalize-space((*[local-name()='Action.script']/*/@body | @name)[1])"/>
      <xsl:if test="$body != ''">
        <attribute type="Diagram text">
          <xsl:attribute name="name">
            <xsl:choose>
              <xsl:when test="local-name(..) = 'State.entry'">entry / </xsl:when>
              <xsl:when test="local-name(..) = 'State.exit'">exit / </xsl:when>
              <xsl:otherwise>do / </xsl:otherwise>
            </xsl:choose>
            <xsl:value-of select="$body"/>
          </xsl:attribute>
        </attribute>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- Body of a UML:Comment (attribute, child text, EA's documentation tag, or the name). -->
  <xsl:template name="comment-body">
    <xsl:choose>
      <xsl:when test="normalize-space(@body) != ''"><xsl:value-of select="@body"/></xsl:when>
      <xsl:when test="*[local-name()='Comment.body']"><xsl:value-of select="*[local-name()='Comment.body']"/></xsl:when>
      <xsl:when test="*[local-name()='ModelElement.taggedValue']/*[@tag='documentation']">
        <xsl:value-of select="*[local-name()='ModelElement.taggedValue']/*[@tag='documentation']/@value"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Documentation of the element and the comments attached to it, each as a "note". -->
  <xsl:template name="notes">
    <xsl:variable name="id" select="string(@xmi.id)"/>
    <xsl:for-each select="(@comment | @documentation)[normalize-space(.) != '']">
      <xsl:call-template name="note">
        <xsl:with-param name="text" select="."/>
      </xsl:call-template>
    </xsl:for-each>
    <!-- EA writes twenty or more tags per element: only "documentation" and tags of a definition count -->
    <xsl:for-each select="*[local-name()='ModelElement.taggedValue']/*[@tag = 'documentation' or not(@tag)]">
      <xsl:variable name="definition" select="key('id', *[local-name()='TaggedValue.type']/*/@xmi.idref)"/>
      <xsl:if test="@tag = 'documentation' or $definition/@name = 'documentation'">
        <xsl:variable name="text" select="string((@value | *[local-name()='TaggedValue.dataValue'])[1])"/>
        <xsl:if test="normalize-space($text) != ''">
          <xsl:call-template name="note">
            <xsl:with-param name="text" select="$text"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:if>
    </xsl:for-each>
    <xsl:if test="$id != '' and local-name() != 'Comment'">
      <xsl:for-each select="key('refs', $id)[local-name() = 'Comment'][@annotatedElement = $id
                              or *[local-name()='Comment.annotatedElement']/*/@xmi.idref = $id]
                            | key('id', *[local-name()='ModelElement.comment']/*/@xmi.idref)
                            | key('id', key('refs', $id)[local-name() = 'EANoteLink'][@target = $id]/@source)">
        <xsl:variable name="body">
          <xsl:call-template name="comment-body"/>
        </xsl:variable>
        <xsl:if test="normalize-space($body) != ''">
          <xsl:call-template name="note">
            <xsl:with-param name="text" select="$body"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

</xsl:stylesheet>
